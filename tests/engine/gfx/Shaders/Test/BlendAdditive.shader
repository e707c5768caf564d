{
  "queue": 3000,
  "passes": [
    { "vertex": "Test/Quad.vert", "fragment": "Test/VertexColor.frag", "blend": "additive", "zTest": "always", "zWrite": false, "cull": "off" }
  ]
}
