{
  "queue": 2000,
  "properties": { "_MainTex": "white", "_Bloom": "black", "_LuminanceThreshold": 0.6, "_BlurSize": 1,
                  "_BloomIntensity": 1 },
  "passes": [
    { "vertex": "Common/FullTarget.vert", "fragment": "Game/ImageEffect/BloomBright.frag",
      "blend": "none", "zTest": "always", "zWrite": false, "cull": "off" },
    { "vertex": "Common/FullTarget.vert", "fragment": "Game/BlurHorizontal.frag",
      "blend": "none", "zTest": "always", "zWrite": false, "cull": "off" },
    { "vertex": "Common/FullTarget.vert", "fragment": "Game/BlurVertical.frag",
      "blend": "none", "zTest": "always", "zWrite": false, "cull": "off" },
    { "vertex": "Common/FullTarget.vert", "fragment": "Game/ImageEffect/BloomCombine.frag",
      "blend": "none", "zTest": "always", "zWrite": false, "cull": "off" }
  ]
}
