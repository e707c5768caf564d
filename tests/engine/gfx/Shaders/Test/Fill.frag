uniform vec4 _Fill;
out vec4 fragColor;

void main() {
    fragColor = _Fill;
}
