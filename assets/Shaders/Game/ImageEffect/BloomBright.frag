// Bloom pass 0: keeps what is brighter than _LuminanceThreshold, weighted by how much brighter. The
// brightness is the strongest channel, not the luminance: a full red or blue spark is as bright a light
// as a white one and must glow too, while the dark sky and the dim clouds stay below the threshold.
uniform sampler2D _MainTex;
uniform float _LuminanceThreshold;

in vec2 v_TexCoord;

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, v_TexCoord);
    float brightness = max(color.r, max(color.g, color.b));
    fragColor = vec4(color.rgb * clamp(brightness - _LuminanceThreshold, 0.0, 1.0), 1.0);
}
