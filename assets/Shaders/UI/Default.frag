// A UI graphic: texture x vertex colour x _Color. With UI_CLIP_RECT, everything outside _ClipRect
// (world-space xMin, yMin, xMax, yMax) is left out, for scroll views and other rectangular masks.
uniform sampler2D _MainTex;
uniform vec4 _Color;
#ifdef UI_CLIP_RECT
uniform vec4 _ClipRect;
#endif

in vec2 v_TexCoord;
in vec4 v_Color;
in vec2 v_WorldPosition;

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, v_TexCoord) * v_Color * _Color;
#ifdef UI_CLIP_RECT
    vec2 inside = step(_ClipRect.xy, v_WorldPosition) * step(v_WorldPosition, _ClipRect.zw);
    color.a *= inside.x * inside.y;
#endif
    fragColor = color;
}
