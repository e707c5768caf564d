// A UI graphic shown only between the fractions _StartAmount and _FillAmount of a turn around
// _FillCenter (root-canvas space). The turn starts at the top and runs clockwise.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _StartAmount;
uniform float _FillAmount;
uniform vec4 _FillCenter;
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
    vec2 d = v_CanvasPosition - _FillCenter.xy;
    // atan(x, y) is 0 straight up and grows clockwise.
    float turn = atan(d.x, d.y) / 6.28318531;
    turn = turn < 0.0 ? turn + 1.0 : turn;
    color.a *= step(_StartAmount, turn) * step(turn, _FillAmount);
#ifdef UI_CLIP_RECT
    vec2 inside = step(_ClipRect.xy, v_WorldPosition) * step(v_WorldPosition, _ClipRect.zw);
    color.a *= inside.x * inside.y;
#endif
    fragColor = color;
}
