#pragma once
// One cloud of a wave, as drawn from the role level table and handed to the cloud spawner.

struct Cloud {
    int CloudSpaceNo = 0;     // id of the target area the cloud glides to
    float CloudScale = 1.0f;  // uniform scale
    int CloudThikness = 1;    // thickness: divides every explosion's damage
};
