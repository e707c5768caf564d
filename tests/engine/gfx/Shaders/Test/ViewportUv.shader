{
  "passes": [ { "vertex": "Test/Quad.vert", "fragment": "Test/ViewportUv.frag", "zTest": "always", "zWrite": false, "cull": "off" } ]
}
