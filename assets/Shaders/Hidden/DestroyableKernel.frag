// One hit on a destroyable sprite: the previous image (_LastTex, the same size as the target) with the
// alpha inside a disc lowered by _Damage; colour and everything outside the disc stay exactly as they
// were (texelFetch, so an untouched texel is copied bit for bit).
//   _PosParams  (u, v, 0, r): the disc's centre in texture coordinates and its radius as a fraction of
//               the texture's width
//   _Aspect     width / height, so the disc is round in pixels
//   _Damage     the alpha taken from each texel inside the disc
//   _DamageStep the smallest alpha change the target stores (1/255 for 8 bits, 0 for float targets):
//               the damage is rounded up to a whole number of steps, so a small hit is never rounded
//               away and the picture never keeps alpha the sprite's cell grid has already burnt off
uniform sampler2D _LastTex;
uniform vec4 _PosParams;
uniform float _Aspect;
uniform float _Damage;
uniform float _DamageStep;

out vec4 fragColor;

void main() {
    vec2 size = vec2(textureSize(_LastTex, 0));
    vec4 last = texelFetch(_LastTex, ivec2(gl_FragCoord.xy), 0);
    vec2 uv = gl_FragCoord.xy / size;
    vec2 offset = vec2(uv.x - _PosParams.x, (uv.y - _PosParams.y) / _Aspect);
    float inside = step(length(offset), _PosParams.w);
    float damage = _Damage;
    if (_DamageStep > 0.0) {
        // The small allowance keeps a damage of exactly n steps at n despite float rounding.
        damage = ceil(_Damage / _DamageStep - 0.001) * _DamageStep;
    }
    fragColor = vec4(last.rgb, max(last.a - damage * inside, 0.0));
}
