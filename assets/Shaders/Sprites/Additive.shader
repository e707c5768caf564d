{
  "queue": 3000,
  "properties": { "_MainTex": "white", "_Color": [1, 1, 1, 1] },
  "passes": [
    { "vertex": "Sprites/Sprite.vert", "fragment": "Sprites/Sprite.frag",
      "blend": "additive", "zTest": "lequal", "zWrite": false, "cull": "off" }
  ]
}
