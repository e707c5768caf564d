uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
out vec4 fragColor;

void main() {
    fragColor = vec4(_MainTex_TexelSize.z / 255.0, _MainTex_TexelSize.w / 255.0, _MainTex_TexelSize.x, 1.0);
}
