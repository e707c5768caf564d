{
  "properties": { "_Tint": [1, 1, 1, 1], "_Fill": [0, 0, 0, 0] },
  "passes": [
    { "vertex": "Test/Quad.vert", "fragment": "Test/Tint.frag", "zTest": "always", "zWrite": false, "cull": "off" },
    { "vertex": "Test/Quad.vert", "fragment": "Test/Fill.frag", "blend": "additive", "zTest": "always", "zWrite": false, "cull": "off" }
  ]
}
