{
  "queue": 3000,
  "keywords": ["_RAMP_ENABLE"],
  "properties": { "_CurTex": "white", "_AlphaRangeMin": 0, "_AlphaRangeMax": 1, "_ColorRampTex": "white",
                  "_EdgeSoftness": 0.6 },
  "passes": [
    { "vertex": "Sprites/Sprite.vert", "fragment": "Game/DestroyableCloud.frag",
      "blend": "alpha", "zTest": "lequal", "zWrite": false, "cull": "off" }
  ]
}
