// The one list of resource numbers. Plain macros, because the Windows
// resource compiler reads this file too.
#ifndef PYRELUME_RESOURCE_IDS_H
#define PYRELUME_RESOURCE_IDS_H

// Text resources, of the custom type "TEXTFILE".
#define RES_QUAD_OBJ 104
#define RES_PARTICLE_VERT 105
#define RES_PARTICLE_FRAG 106
#define RES_QUAD_MTL 126

// Bitmaps.
#define RES_ABOUT_PICTURE 101
#define RES_SPARK_128 103
#define RES_SPARK_64 115
#define RES_SPARK_32 116
#define RES_SPARK_16 117
#define RES_SPARK_8 118
#define RES_SPARK_4 119
#define RES_SPARK_2 120
#define RES_SPARK_1 121

#endif
