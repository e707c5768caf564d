// Full-target passes (Graphics::Blit): the quad arrives in clip space and u_MatrixVP is the identity;
// v_TexCoord runs from 0 at the target's lower left to 1 at its upper right.
in vec3 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;

uniform mat4 u_MatrixVP;

out vec2 v_TexCoord;

void main() {
    v_TexCoord = a_TexCoord;
    gl_Position = u_MatrixVP * vec4(a_Position, 1.0);
}
