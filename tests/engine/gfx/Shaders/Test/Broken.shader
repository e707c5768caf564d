{
  "passes": [ { "vertex": "Test/Quad.vert", "fragment": "Test/Broken.frag" } ]
}
