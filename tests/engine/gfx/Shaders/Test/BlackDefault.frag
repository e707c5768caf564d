uniform sampler2D _Mask;
out vec4 fragColor;

void main() {
    fragColor = texture(_Mask, vec2(0.5)) + vec4(0.0, 0.0, 0.0, 1.0);
}
