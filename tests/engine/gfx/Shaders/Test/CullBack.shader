{
  "passes": [
    { "vertex": "Test/Quad.vert", "fragment": "Test/VertexColor.frag", "zTest": "always", "zWrite": false, "cull": "back" }
  ]
}
