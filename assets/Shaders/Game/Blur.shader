{
  "queue": 2000,
  "properties": { "_MainTex": "white", "_BlurSize": 1, "_MultiplierParams": [1, 0.5, 0.1, 0] },
  "passes": [
    { "vertex": "Common/FullTarget.vert", "fragment": "Game/BlurHorizontal.frag",
      "blend": "none", "zTest": "always", "zWrite": false, "cull": "off" },
    { "vertex": "Common/FullTarget.vert", "fragment": "Game/BlurVertical.frag",
      "blend": "none", "zTest": "always", "zWrite": false, "cull": "off" },
    { "vertex": "Common/FullTarget.vert", "fragment": "Game/BlurFinal.frag",
      "blend": "none", "zTest": "always", "zWrite": false, "cull": "off" }
  ]
}
