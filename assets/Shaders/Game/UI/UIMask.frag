// A full-screen UI graphic drawn everywhere except inside the viewport rectangle _RectMask (left,
// right, up, down in 0..1 from the bottom-left corner of the viewport).
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _RectMask;
uniform vec4 u_Viewport;
#ifdef UI_CLIP_RECT
uniform vec4 _ClipRect;
#endif

in vec2 v_TexCoord;
in vec4 v_Color;
in vec2 v_WorldPosition;

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, v_TexCoord) * v_Color * _Color;
    vec2 p = (gl_FragCoord.xy - u_Viewport.xy) / u_Viewport.zw;
    float inHole = step(_RectMask.x, p.x) * step(p.x, _RectMask.y) * step(_RectMask.w, p.y) * step(p.y, _RectMask.z);
    color.a *= 1.0 - inHole;
#ifdef UI_CLIP_RECT
    vec2 inside = step(_ClipRect.xy, v_WorldPosition) * step(v_WorldPosition, _ClipRect.zw);
    color.a *= inside.x * inside.y;
#endif
    fragColor = color;
}
