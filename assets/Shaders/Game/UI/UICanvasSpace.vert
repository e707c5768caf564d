// UI graphics whose fragment stage works in the root canvas's local space: like UI/UI.vert, plus the
// position mapped by _UIWorldToCanvas (the root canvas's world-to-local matrix, set by the widget).
in vec3 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;

uniform mat4 u_MatrixVP;
uniform mat4 _UIWorldToCanvas;

out vec2 v_TexCoord;
out vec4 v_Color;
out vec2 v_WorldPosition;
out vec2 v_CanvasPosition;

void main() {
    v_TexCoord = a_TexCoord;
    v_Color = a_Color;
    v_WorldPosition = a_Position.xy;
    v_CanvasPosition = (_UIWorldToCanvas * vec4(a_Position, 1.0)).xy;
    gl_Position = u_MatrixVP * vec4(a_Position, 1.0);
}
