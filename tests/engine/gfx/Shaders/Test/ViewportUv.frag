uniform vec4 u_Viewport;
out vec4 fragColor;

void main() {
    vec2 uv = (gl_FragCoord.xy - u_Viewport.xy) / u_Viewport.zw;
    fragColor = vec4(uv, 0.0, 1.0);
}
