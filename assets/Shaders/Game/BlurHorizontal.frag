// A five-tap Gaussian blur along x, the taps _BlurSize texels apart (Game/Blur pass 0, bloom pass 1).
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurSize;

in vec2 v_TexCoord;

out vec4 fragColor;

void main() {
    const float weights[3] = float[3](0.4026, 0.2442, 0.0545);
    vec2 offset = vec2(_MainTex_TexelSize.x * _BlurSize, 0.0);
    vec4 sum = texture(_MainTex, v_TexCoord) * weights[0];
    for (int i = 1; i < 3; ++i) {
        sum += texture(_MainTex, v_TexCoord + offset * float(i)) * weights[i];
        sum += texture(_MainTex, v_TexCoord - offset * float(i)) * weights[i];
    }
    fragColor = sum;
}
