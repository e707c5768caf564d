// Bloom pass 0: keeps what is brighter than _LuminanceThreshold, weighted by how much brighter.
uniform sampler2D _MainTex;
uniform float _LuminanceThreshold;

in vec2 v_TexCoord;

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, v_TexCoord);
    float luminance = dot(color.rgb, vec3(0.2125, 0.7154, 0.0721));
    fragColor = vec4(color.rgb * clamp(luminance - _LuminanceThreshold, 0.0, 1.0), 1.0);
}
