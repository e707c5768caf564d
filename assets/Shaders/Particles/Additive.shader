{
  "queue": 3000,
  "properties": { "_MainTex": "white", "_TintColor": [1, 1, 1, 1] },
  "passes": [
    { "vertex": "Sprites/Sprite.vert", "fragment": "Particles/Particle.frag",
      "blend": "additive", "zTest": "lequal", "zWrite": false, "cull": "off" }
  ]
}
