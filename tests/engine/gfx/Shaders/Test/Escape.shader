{
  "passes": [ { "vertex": "../../gfx_fixture.h", "fragment": "Test/Fill.frag" } ]
}
