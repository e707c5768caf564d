package fw.standin;

/**
 * Stands in for the engine's Java player class on Android: it publishes the current activity in a
 * static field and declares the native method through which the Java side answers the game.
 */
public final class GamePlayer {
    /** The activity the game's calls go to; typed Object like a field whose type is a base class. */
    public static Object currentActivity = new FakeActivity();

    /** Always null: lets a test see how the channel reports a missing activity. */
    public static Object absentActivity = null;

    private GamePlayer() {}

    /** Posts one answer into the game's inbox; registered by the native channel when it opens. */
    public static native void sendMessage(String target, String method, String payload);
}
