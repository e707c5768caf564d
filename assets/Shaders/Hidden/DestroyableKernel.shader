{
  "queue": 2000,
  "properties": { "_LastTex": "black", "_PosParams": [0, 0, 0, 0], "_Aspect": 1, "_Damage": 0,
                  "_DamageStep": 0 },
  "passes": [
    { "vertex": "Common/FullTarget.vert", "fragment": "Hidden/DestroyableKernel.frag",
      "blend": "none", "zTest": "always", "zWrite": false, "cull": "off" }
  ]
}
