// Bloom pass 3: the frame with its blurred bright parts (_Bloom, at a lower resolution, times
// _BloomIntensity) laid over it as light: screen-blended, so the glow brightens the dark around a light
// fully but cannot wash the light itself out to flat white.
uniform sampler2D _MainTex;
uniform sampler2D _Bloom;
uniform float _BloomIntensity;

in vec2 v_TexCoord;

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, v_TexCoord);
    vec3 bloom = clamp(texture(_Bloom, v_TexCoord).rgb * _BloomIntensity, 0.0, 1.0);
    fragColor = vec4(color.rgb + bloom * (1.0 - color.rgb), color.a);
}
