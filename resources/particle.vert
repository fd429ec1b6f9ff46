#version 110

// Places one vertex of a spark, star or rocket at the frame time. The CPU
// wrote the particle once at launch; everything that changes with time is
// worked out here.

attribute vec4 position;
attribute vec2 position_tex;
attribute vec3 position_normal;
attribute vec3 position_tangent;
attribute vec3 position_bitangent;
attribute vec3 direction_initial;
attribute vec3 direction_explode;
attribute vec4 mode_color;
attribute vec3 time_start_explode_destroy;

uniform mat4 model_view;
uniform float iTime;
// Half the framebuffer's smallest step of light: a fragment dimmer than
// this rounds to 0 and adds nothing under the additive blend.
uniform float faint_limit;

varying vec2 fs_tex;
varying vec4 fs_mode_color;
varying float fs_iTime;
varying vec3 fs_time_start_explode_destroy;

// Cubic ease between two edges, spelled out because the built-in
// smoothstep is undefined when the first edge lies above the second, and
// the sparks need exactly that (destroy time first) to fade out.
float smooth_step(float edge0, float edge1, float x)
{
    float u = clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

// True for a particle that cannot change a pixel this frame: hidden by its
// lifetime, or too faint to round to any light. Rasterising it would cost
// the fragment stage for nothing.
bool unseen(float mode, float start, float destroy)
{
    // Decided here from the exact times, the same on all four corners: the
    // fragment program sees them interpolated across the quad, and at a
    // spark's start time that could hide pieces of it.
    if (mode != 6.0 && (iTime < start || iTime > destroy)) {
        return true;
    }
    // Those interpolated times also stray a few float steps of the clock
    // from the exact ones, so the light is bounded over a margin of time
    // far wider than that: the most the fragment program could make of it.
    float margin = max(abs(iTime), 1.0) * 1e-5;
    float light;
    if (mode == 6.0) {
        // The twinkle's slope is at most 0.5 per second.
        light = 0.2 + sin((iTime - start + 2.0) * 0.5) + 0.5 * margin;
    } else if (mode == 7.0) {
        // Rockets never fall below half their light: only a colour could
        // hide them.
        light = 1.0;
    } else {
        // A spark only fades, so it is brightest at the margin's start.
        float fade = smooth_step(destroy, start, iTime - margin);
        light = fade * fade;
    }
    float colour = max(mode_color.y, max(mode_color.z, mode_color.w));
    return colour * light < faint_limit;
}

void main()
{
    float mode = mode_color.x;
    float start = time_start_explode_destroy.x;
    float explode = time_start_explode_destroy.y;
    float destroy = time_start_explode_destroy.z;
    float flight = iTime - start;

    vec4 place = position;
    if (mode == 6.0) {
        // Stars hang still. Their start may equal their destroy time, so no
        // ramp is worked out for them.
        place = position;
    } else if (mode == 7.0) {
        // Rockets fly a plain ballistic arc under strong gravity.
        place.xyz = position.xyz + direction_initial * flight;
        place.y -= 25.0 * flight * flight;
    } else {
        // Sparks leave at up to twice their speed and settle to it as they
        // age, under weaker gravity.
        float speed = smooth_step(destroy, start, iTime);
        float boost = 1.0 + speed * speed;
        place.xyz = position.xyz + direction_initial * boost * flight;
        place.y -= 5.0 * flight * flight;
    }
    place.w = 1.0;

    // After its own burst a particle also drifts along its explode
    // direction; an explode time before the start means it never bursts.
    if (mode >= 3.0 && mode < 8.0 && iTime >= explode && explode >= start) {
        place.xyz += direction_explode * (iTime - explode);
    }

    gl_Position = model_view * place;
    // Decided after the placement, not instead of it: placed the same way in
    // every case, a visible particle lands on exactly the same samples.
    if (unseen(mode, start, destroy)) {
        // All four corners on one point make a quad of no area, which the
        // rasteriser drops at once. The point lies inside the clip volume:
        // a corner outside it would send its whole batch of quads down the
        // slower clipping path.
        gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
    }
    fs_tex = position_tex;
    fs_mode_color = mode_color;
    fs_iTime = iTime;
    fs_time_start_explode_destroy = time_start_explode_destroy;
}
//~