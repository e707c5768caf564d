{
  "queue": 3000,
  "keywords": ["UI_CLIP_RECT"],
  "properties": { "_MainTex": "white", "_Color": [1, 1, 1, 1], "_ClipRect": [-100000, -100000, 100000, 100000],
                  "_ToColor": [1, 1, 1, 1], "_ToColorAmount": 0 },
  "passes": [
    { "vertex": "UI/UI.vert", "fragment": "Game/UI/UIToColor.frag",
      "blend": "alpha", "zTest": "always", "zWrite": false, "cull": "off" }
  ]
}
