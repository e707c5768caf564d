{
  "queue": 3000,
  "properties": { "_MainTex": "white", "_ReflectMap": "black", "_RippleTex": "white",
                  "_ReflectMap_TexelSize_Custom": [1, 1, 1, 1], "_Tiling": [1, 1, 0, 0],
                  "_RippleScale": [0.0024, 2.5, 0, 0], "_RippleSpeed": [0.01, 0.03, 0, 0],
                  "_Distortion": [4, 28, 0, 0], "_Reflectivity": [0.25, 0.55, 0, 0] },
  "passes": [
    { "vertex": "Sprites/Sprite.vert", "fragment": "Game/Water.frag",
      "blend": "none", "zTest": "lequal", "zWrite": false, "cull": "off" }
  ]
}
