// Each channel shows where one value came from, so a test can tell the lookup order apart.
uniform float _Red;
uniform vec4 _Green;
uniform vec2 _Blue;
uniform float _Alpha;
uniform mat4 _Swap;
uniform int _Count;
out vec4 fragColor;

void main() {
    vec4 color = vec4(_Red, _Green.y, _Blue.x, _Alpha);
    fragColor = _Swap * color * float(_Count);
}
