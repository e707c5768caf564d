{
  "properties": { "_Mask": "black" },
  "passes": [ { "vertex": "Test/Quad.vert", "fragment": "Test/BlackDefault.frag", "zTest": "always", "zWrite": false, "cull": "off" } ]
}
