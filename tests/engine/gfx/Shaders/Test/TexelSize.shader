{
  "passes": [ { "vertex": "Test/Quad.vert", "fragment": "Test/TexelSize.frag", "zTest": "always", "zWrite": false, "cull": "off" } ]
}
