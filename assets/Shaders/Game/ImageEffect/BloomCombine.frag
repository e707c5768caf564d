// Bloom pass 3: the frame plus its blurred bright parts (_Bloom, at a lower resolution) times
// _BloomIntensity.
uniform sampler2D _MainTex;
uniform sampler2D _Bloom;
uniform float _BloomIntensity;

in vec2 v_TexCoord;

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, v_TexCoord);
    vec3 bloom = texture(_Bloom, v_TexCoord).rgb * _BloomIntensity;
    fragColor = vec4(color.rgb + bloom, color.a);
}
