// The particle programs written plainly from the motion and shading
// formulas, with none of the shortcuts of the shipped ones: every quad is
// rasterised and every fragment decides for itself whether it is visible.
// Tests draw the same frames with both and compare the bytes, so the
// shortcuts can never change the picture unnoticed. Each product is
// written in the order the formulas give it, as the shipped programs do:
// float arithmetic depends on the order.
#pragma once

#include <string>

inline const char* const kPlainVertexProgram = R"(#version 110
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

varying vec2 fs_tex;
varying vec4 fs_mode_color;
varying float fs_iTime;
varying vec3 fs_time_start_explode_destroy;

float h(float u)
{
    return u * u * (3.0 - 2.0 * u);
}

void main()
{
    float m = mode_color.x;
    float S = time_start_explode_destroy.x;
    float E = time_start_explode_destroy.y;
    float D = time_start_explode_destroy.z;
    float t = iTime;
    float f = t - S;

    vec4 P;
    if (m == 6.0) {
        P = position;
    } else if (m == 7.0) {
        P = vec4(position.xyz + direction_initial * f, 1.0);
        P.y -= 25.0 * f * f;
    } else {
        float sigma = h(clamp((t - D) / (S - D), 0.0, 1.0));
        float k = 1.0 + sigma * sigma;
        P = vec4(position.xyz + direction_initial * k * f, 1.0);
        P.y -= 5.0 * f * f;
    }
    P.w = 1.0;
    if (m >= 3.0 && m < 8.0 && t >= E && E >= S) {
        P.xyz += direction_explode * (t - E);
    }

    gl_Position = model_view * P;
    fs_tex = position_tex;
    fs_mode_color = mode_color;
    fs_iTime = iTime;
    fs_time_start_explode_destroy = time_start_explode_destroy;
}
~)";

// The fragment program in two pieces around its visibility test, so that a
// test can also build it without that test.
inline const char* const kPlainFragmentHead = R"(#version 110
uniform sampler2D s;

varying vec2 fs_tex;
varying vec4 fs_mode_color;
varying float fs_iTime;
varying vec3 fs_time_start_explode_destroy;

float smooth_step(float edge0, float edge1, float x)
{
    float u = clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

void main()
{
    // The one concession to interpolation: the mode arrives a float step
    // off its whole number now and then, and the formulas' exact mode
    // tests need the whole number back.
    float m = floor(fs_mode_color.x + 0.5);
    float S = fs_time_start_explode_destroy.x;
    float D = fs_time_start_explode_destroy.z;
    float t = fs_iTime;
)";

inline const char* const kPlainVisibilityTest = R"(
    if ((t < S || t > D) && m != 6.0) {
        discard;
    }
)";

inline const char* const kPlainFragmentTail = R"(
    vec4 texel = texture2D(s, fs_tex);
    float b = (texel.r + texel.g + texel.b) * 0.33;
    float tau = clamp(1.0 - b, 0.0, 1.0);

    float I;
    if (m == 6.0) {
        I = 0.2 + sin((t - S + 2.0) * 0.5);
    } else if (m == 7.0) {
        float u = smooth_step(S, D, t);
        I = clamp(u * u, 0.5, 1.0);
    } else {
        float u = smooth_step(D, S, t);
        I = clamp(u * u, 0.0, 1.0);
    }

    gl_FragColor = vec4(clamp(fs_mode_color.yzw * I * tau, 0.0, 1.0), 1.0);
}
~)";

inline std::string plainFragmentProgram(bool withVisibilityTest = true) {
    return std::string(kPlainFragmentHead) + (withVisibilityTest ? kPlainVisibilityTest : "") +
           kPlainFragmentTail;
}
