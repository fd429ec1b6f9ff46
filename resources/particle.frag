#version 110

// Lights one fragment of a particle: shaped by the spark texture,
// brightened or faded by its age. Whether the particle shows at all is
// decided by the vertex program, which drops it before rasterisation.

uniform sampler2D s;

varying vec2 fs_tex;
varying vec4 fs_mode_color;
varying float fs_iTime;
varying vec3 fs_time_start_explode_destroy;

// The same cubic ease as the vertex program; the reversed form (later edge
// first) counts down from 1 to 0.
float smooth_step(float edge0, float edge1, float x)
{
    float u = clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

void main()
{
    // Interpolated across the quad, even a value that is the same at all
    // four corners can come out a float step off it; rounding restores the
    // whole number the mode is stored as, so the exact tests below hold.
    float mode = floor(fs_mode_color.x + 0.5);
    float start = fs_time_start_explode_destroy.x;
    float destroy = fs_time_start_explode_destroy.z;
    float now = fs_iTime;

    // The texture is a dark disc on white: dark texels glow brightest.
    vec4 texel = texture2D(s, fs_tex);
    float shade = (texel.r + texel.g + texel.b) * 0.33;
    float glow = clamp(1.0 - shade, 0.0, 1.0);

    float intensity;
    if (mode == 6.0) {
        // Stars twinkle slowly; each one's start time sets its phase.
        intensity = 0.2 + sin((now - start + 2.0) * 0.5);
    } else {
        // Rockets brighten from half to full on the way up; sparks fade from
        // full to nothing over their life. One ease serves both, run from
        // start to destroy for a rocket and backwards for a spark, so each
        // fragment works out only one.
        bool rocket = mode == 7.0;
        float from = rocket ? start : destroy;
        float to = rocket ? destroy : start;
        float ramp = smooth_step(from, to, now);
        intensity = clamp(ramp * ramp, rocket ? 0.5 : 0.0, 1.0);
    }

    // No clamp to [0, 1] here: the 8-bit colour buffer clamps every
    // fragment before the blend adds it, to the same bytes.
    vec3 colour = fs_mode_color.yzw * intensity * glow;
    gl_FragColor = vec4(colour, 1.0);
}
//~