{
  "queue": 3000,
  "keywords": ["UI_CLIP_RECT"],
  "properties": { "_MainTex": "white", "_Color": [1, 1, 1, 1], "_ClipRect": [-100000, -100000, 100000, 100000],
                  "_StartAmount": 0, "_FillAmount": 1, "_FillCenter": [0, 0, 0, 0] },
  "passes": [
    { "vertex": "Game/UI/UICanvasSpace.vert", "fragment": "Game/UI/FillAmount.frag",
      "blend": "alpha", "zTest": "always", "zWrite": false, "cull": "off" }
  ]
}
