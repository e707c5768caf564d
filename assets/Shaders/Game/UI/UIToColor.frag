// A UI graphic whose colour is blended towards _ToColor by _ToColorAmount (0 = unchanged, 1 = the
// target colour); alpha stays the graphic's.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ToColor;
uniform float _ToColorAmount;
#ifdef UI_CLIP_RECT
uniform vec4 _ClipRect;
#endif

in vec2 v_TexCoord;
in vec4 v_Color;
in vec2 v_WorldPosition;

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, v_TexCoord) * v_Color * _Color;
    color.rgb = mix(color.rgb, _ToColor.rgb, clamp(_ToColorAmount, 0.0, 1.0));
#ifdef UI_CLIP_RECT
    vec2 inside = step(_ClipRect.xy, v_WorldPosition) * step(v_WorldPosition, _ClipRect.zw);
    color.a *= inside.x * inside.y;
#endif
    fragColor = color;
}
