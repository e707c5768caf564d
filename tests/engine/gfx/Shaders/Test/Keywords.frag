out vec4 fragColor;

void main() {
#if defined(RED) && defined(BLUE)
    fragColor = vec4(1.0, 0.0, 1.0, 1.0);
#elif defined(RED)
    fragColor = vec4(1.0, 0.0, 0.0, 1.0);
#elif defined(BLUE)
    fragColor = vec4(0.0, 0.0, 1.0, 1.0);
#else
    fragColor = vec4(0.0, 1.0, 0.0, 1.0);
#endif
}
