// A particle or trail of a firework: its texture tinted by the vertex colour and by the material's
// _ColorMultiplier, which the game lowers to dim every kind of firework but the one in focus.
uniform sampler2D _MainTex;
uniform vec4 _ColorMultiplier;

in vec2 v_TexCoord;
in vec4 v_Color;

out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_TexCoord) * v_Color * _ColorMultiplier;
}
