// A destroyable cloud drawn from its latest burnt image (_CurTex). The image's alpha is the cloud's
// substance a (0..1); the drawn opacity runs from _AlphaRangeMin for thin cover to _AlphaRangeMax for
// the densest core, and fades to 0 over the thinnest _EdgeSoftness of the substance, so the rims and
// burnt holes stay soft and a texel burnt to 0 is fully transparent. With _RAMP_ENABLE the colour is
// tinted by the 256 x 1 ramp _ColorRampTex at a. The vertex colour tints and fades the whole cloud.
uniform sampler2D _CurTex;
uniform float _AlphaRangeMin;
uniform float _AlphaRangeMax;
uniform float _EdgeSoftness;
#ifdef _RAMP_ENABLE
uniform sampler2D _ColorRampTex;
#endif

in vec2 v_TexCoord;
in vec4 v_Color;

out vec4 fragColor;

void main() {
    vec4 image = texture(_CurTex, v_TexCoord);
    float a = image.a;
    float opacity = mix(_AlphaRangeMin, _AlphaRangeMax, a) * smoothstep(0.0, max(_EdgeSoftness, 1e-4), a);
    vec3 color = image.rgb;
#ifdef _RAMP_ENABLE
    color *= texture(_ColorRampTex, vec2(a, 0.5)).rgb;
#endif
    fragColor = vec4(color, opacity) * v_Color;
}
