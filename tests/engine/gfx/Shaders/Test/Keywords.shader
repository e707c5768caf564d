{
  "keywords": ["RED", "BLUE"],
  "passes": [ { "vertex": "Test/Quad.vert", "fragment": "Test/Keywords.frag", "zTest": "always", "zWrite": false, "cull": "off" } ]
}
