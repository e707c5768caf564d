{
  "properties": { "_Alpha": 1.0, "_Count": 1, "_Swap": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1] },
  "passes": [ { "vertex": "Test/Quad.vert", "fragment": "Test/Values.frag", "zTest": "always", "zWrite": false, "cull": "off" } ]
}
