{
  "queue": 3000,
  "properties": { "_MainTex": "white", "_ColorMultiplier": [1, 1, 1, 1] },
  "passes": [
    { "vertex": "Sprites/Sprite.vert", "fragment": "Particles/ColorMultiplier.frag",
      "blend": "alpha", "zTest": "lequal", "zWrite": false, "cull": "off" }
  ]
}
