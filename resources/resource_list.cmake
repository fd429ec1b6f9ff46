# The files built into the program, as (type, name, file) triples. The names
# are the macros of resource_ids.h, the one place that gives their numbers;
# the Linux build embeds these files in a table, the Windows build in a .rc.
set(PYRELUME_RESOURCES
    BITMAP RES_ABOUT_PICTURE about_picture.bmp
    TEXTFILE RES_QUAD_OBJ quad.obj
    TEXTFILE RES_QUAD_MTL quad.mtl
    TEXTFILE RES_PARTICLE_VERT particle.vert
    TEXTFILE RES_PARTICLE_FRAG particle.frag
    BITMAP RES_SPARK_128 spark_128.bmp
    BITMAP RES_SPARK_64 spark_64.bmp
    BITMAP RES_SPARK_32 spark_32.bmp
    BITMAP RES_SPARK_16 spark_16.bmp
    BITMAP RES_SPARK_8 spark_8.bmp
    BITMAP RES_SPARK_4 spark_4.bmp
    BITMAP RES_SPARK_2 spark_2.bmp
    BITMAP RES_SPARK_1 spark_1.bmp
)
set(PYRELUME_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

# The same as three parallel lists, for foreach(... IN ZIP_LISTS ...).
set(PYRELUME_RESOURCE_TYPES "")
set(PYRELUME_RESOURCE_NAMES "")
set(PYRELUME_RESOURCE_FILES "")
set(rest ${PYRELUME_RESOURCES})
while(rest)
    list(POP_FRONT rest type name file)
    list(APPEND PYRELUME_RESOURCE_TYPES ${type})
    list(APPEND PYRELUME_RESOURCE_NAMES ${name})
    list(APPEND PYRELUME_RESOURCE_FILES ${file})
endwhile()
