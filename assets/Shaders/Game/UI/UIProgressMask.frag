// A UI graphic shown only between the fractions _StartValue and _EndValue of the rectangle _Rect
// (root-canvas space: bottom-left x, y, top-right x, y), across it (_DIRECTION_HORIZONTAL) or up it
// (_DIRECTION_VERTICLE).
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _StartValue;
uniform float _EndValue;
uniform vec4 _Rect;
#ifdef UI_CLIP_RECT
uniform vec4 _ClipRect;
#endif

in vec2 v_TexCoord;
in vec4 v_Color;
in vec2 v_WorldPosition;
in vec2 v_CanvasPosition;

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, v_TexCoord) * v_Color * _Color;
#ifdef _DIRECTION_VERTICLE
    float t = (v_CanvasPosition.y - _Rect.y) / max(_Rect.w - _Rect.y, 0.00001);
#else
    float t = (v_CanvasPosition.x - _Rect.x) / max(_Rect.z - _Rect.x, 0.00001);
#endif
    color.a *= step(_StartValue, t) * step(t, _EndValue);
#ifdef UI_CLIP_RECT
    vec2 inside = step(_ClipRect.xy, v_WorldPosition) * step(v_WorldPosition, _ClipRect.zw);
    color.a *= inside.x * inside.y;
#endif
    fragColor = color;
}
