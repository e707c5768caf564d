// The sea: its own colour picture plus the mirrored scene. The water quad's texture coordinates run
// from 0 at the bottom of the screen to 1 at the horizon.
//   _MainTex                     the water's colour, repeated _Tiling.xy times across the quad (offset zw)
//   _ReflectMap                  the scene seen from the mirrored camera, looked up at this fragment's
//                                place on the screen (that camera shares the drawing camera's projection)
//   _ReflectMap_TexelSize_Custom (1 / width, 1 / height, width, height) of _ReflectMap; half a texel of
//                                the lookup is kept off its edges
//   _RippleTex                   slopes in R and G (0.5 = flat) that shift the reflection
//   _RippleScale                 (ripples per screen pixel across, crowding towards the horizon)
//   _RippleSpeed                 how fast the ripples drift, in ripple maps per second, along x and y
//   _Distortion                  the shift in screen pixels at the horizon (x) and added at the bottom (y)
//   _Reflectivity                the share of the reflection at the bottom (x) and at the horizon (y)
uniform sampler2D _MainTex;
uniform sampler2D _ReflectMap;
uniform sampler2D _RippleTex;
uniform vec4 _ReflectMap_TexelSize_Custom;
uniform vec4 _Tiling;
uniform vec4 _RippleScale;
uniform vec4 _RippleSpeed;
uniform vec4 _Distortion;
uniform vec4 _Reflectivity;
uniform vec4 _Time;
uniform vec4 u_Viewport;

in vec2 v_TexCoord;
in vec4 v_Color;

out vec4 fragColor;

void main() {
    vec2 screenPixel = gl_FragCoord.xy - u_Viewport.xy;
    vec2 screenUv = screenPixel / u_Viewport.zw;
    // Distance from the horizon: 0 there, 1 at the bottom of the water; ripples crowd near the horizon
    // as perspective would have them.
    float nearness = clamp(1.0 - v_TexCoord.y, 0.0, 1.0);
    vec2 rippleUv = vec2(screenPixel.x * _RippleScale.x, (0.05 + nearness) * nearness * _RippleScale.y);
    rippleUv += _RippleSpeed.xy * _Time.x;
    vec2 slope = texture(_RippleTex, rippleUv).rg - 0.5;
    vec2 shift = slope * (_Distortion.x + _Distortion.y * nearness) / u_Viewport.zw;

    vec2 half_texel = 0.5 * _ReflectMap_TexelSize_Custom.xy;
    vec2 reflectUv = clamp(screenUv + shift, half_texel, 1.0 - half_texel);
    vec3 reflected = texture(_ReflectMap, reflectUv).rgb;
    vec3 water = texture(_MainTex, v_TexCoord * _Tiling.xy + _Tiling.zw).rgb;
    float reflectivity = mix(_Reflectivity.y, _Reflectivity.x, nearness);
    fragColor = vec4(mix(water, reflected, reflectivity), 1.0) * v_Color;
}
