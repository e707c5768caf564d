// The last pass of Game/Blur: the blurred picture, with the parts brighter than a threshold multiplied.
//   _MultiplierParams (multiplier, threshold, eps, 0): texels whose luminance is above threshold + eps
//   are multiplied by multiplier, those below threshold - eps are kept, with a smooth blend between.
uniform sampler2D _MainTex;
uniform vec4 _MultiplierParams;

in vec2 v_TexCoord;

out vec4 fragColor;

void main() {
    vec4 color = texture(_MainTex, v_TexCoord);
    float luminance = dot(color.rgb, vec3(0.2125, 0.7154, 0.0721));
    float eps = max(_MultiplierParams.z, 1e-4);
    float bright = smoothstep(_MultiplierParams.y - eps, _MultiplierParams.y + eps, luminance);
    fragColor = vec4(color.rgb * mix(1.0, _MultiplierParams.x, bright), color.a);
}
