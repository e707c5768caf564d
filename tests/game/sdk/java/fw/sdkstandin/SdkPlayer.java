package fw.sdkstandin;

/**
 * Stands in for the engine's Java player class for the bridge tests: it publishes the activity in a
 * static field and declares the native method through which the Java side answers the game.
 */
public final class SdkPlayer {
    /** The activity the game's calls go to; typed Object like a field whose type is a base class. */
    public static Object currentActivity = new SdkActivity();

    private SdkPlayer() {}

    /** Posts one answer into the game's inbox; registered by the native channel when it opens. */
    public static native void sendMessage(String target, String method, String payload);
}
