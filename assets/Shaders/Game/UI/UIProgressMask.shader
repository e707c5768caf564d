{
  "queue": 3000,
  "keywords": ["UI_CLIP_RECT", "_DIRECTION_HORIZONTAL", "_DIRECTION_VERTICLE"],
  "properties": { "_MainTex": "white", "_Color": [1, 1, 1, 1], "_ClipRect": [-100000, -100000, 100000, 100000],
                  "_StartValue": 0, "_EndValue": 1, "_Rect": [0, 0, 1, 1] },
  "passes": [
    { "vertex": "Game/UI/UICanvasSpace.vert", "fragment": "Game/UI/UIProgressMask.frag",
      "blend": "alpha", "zTest": "always", "zWrite": false, "cull": "off" }
  ]
}
