package fw.standin;

import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * Stands in for the app's Android activity. It implements every method the game calls, with canned
 * answers a test can check, and records each call as "Name(arg|arg|...)". The methods in lower camel
 * case at the end are controls for the tests, not part of the game's contract.
 */
public class FakeActivity {
    static final String BRIDGE = "(singleton)SDKManager";

    private final List<String> calls = new ArrayList<>();
    private final Set<String> throwing = ConcurrentHashMap.newKeySet();
    private volatile boolean pushOpen = false;
    private volatile boolean recording = true;
    // One thread answers in the order the answers were asked for, like the UI thread of an app.
    private ExecutorService answers = newAnswerThread();

    private static ExecutorService newAnswerThread() {
        return Executors.newSingleThreadExecutor(task -> {
            Thread thread = new Thread(task, "StandInAnswers");
            thread.setDaemon(true);
            return thread;
        });
    }

    /** Records a call (a failing one even while recording is off), then fails it if asked to. */
    private void record(String method, Object... args) {
        boolean fails = throwing.contains(method) || throwing.contains("*");
        if (recording || fails) {
            addCall(method, args);
        }
        if (fails) {
            throw new IllegalStateException("stand-in failure in " + method);
        }
    }

    private void addCall(String method, Object... args) {
        StringBuilder text = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            text.append(i == 0 ? "" : "|").append(args[i]);
        }
        synchronized (calls) {
            calls.add(text.append(')').toString());
        }
    }

    // ---- The game's calls -------------------------------------------------------------------------

    public String InitGameSDK() { record("InitGameSDK"); return "admob,flurry,push"; }
    public String GetOSVersion() { record("GetOSVersion"); return "Android 14"; }
    public String GetAppVersion() { record("GetAppVersion"); return "1.2.3"; }
    public void Log(String text) { record("Log", text); }
    public int GetEnterType() { record("GetEnterType"); return 0; }
    public void OpenPush() { record("OpenPush"); pushOpen = true; }
    public void ClosePush() { record("ClosePush"); pushOpen = false; }
    public boolean GetPushState() { record("GetPushState"); return pushOpen; }
    public void SendAndroidEMail(String target, String title, String content) {
        record("SendAndroidEMail", target, title, content);
    }
    public void TurnToRate() { record("TurnToRate"); }
    public boolean IsBannerSuc() { record("IsBannerSuc"); return true; }
    public void ShowBottomADBannar(String position) { record("ShowBottomADBannar", position); }
    public void HiddenBottomADBannar() { record("HiddenBottomADBannar"); }
    public void ShowNativeADBannar(String position) { record("ShowNativeADBannar", position); }
    public void HiddenNativeADBannar() { record("HiddenNativeADBannar"); }
    public void HiddenAllAds() { record("HiddenAllAds"); }
    public boolean IsInterstitialADSuc(String placement) {
        record("IsInterstitialADSuc", placement);
        return placement.startsWith("interstitial");
    }
    public void ShowInterstitialAD(String placement, int cd, int timeCD) {
        record("ShowInterstitialAD", placement, cd, timeCD);
    }
    public boolean IsRewardVideoSuc(String placement) {
        record("IsRewardVideoSuc", placement);
        return placement.equals("rewardvideo");
    }
    /** Plays nothing; answers "onVideoComplete" with the placement from the answer thread. */
    public void ShowRewardVideo(String placement) {
        record("ShowRewardVideo", placement);
        postLater(BRIDGE, "onVideoComplete", placement);
    }
    public void SendFlurryEvent(String name, String parameters) { record("SendFlurryEvent", name, parameters); }
    public void SendProperty(String key, String value, int type) { record("SendProperty", key, value, type); }
    public void AdLifeCycle(int kind) { record("AdLifeCycle", kind); }

    // ---- Test controls ----------------------------------------------------------------------------

    /** Forgets the recorded calls, the failures and the push state; waits for pending answers. */
    public void reset() {
        awaitAnswers();
        synchronized (calls) {
            calls.clear();
        }
        throwing.clear();
        pushOpen = false;
        recording = true;
    }

    /** Stops or resumes recording calls, so a benchmark's millions of calls keep no memory. */
    public void recordCalls(boolean on) { recording = on; }

    /** The recorded calls, one per line, and forgets them. */
    public String takeCalls() {
        synchronized (calls) {
            String text = String.join("\n", calls);
            calls.clear();
            return text;
        }
    }

    /** Makes the named game method (or every one, for "*") throw after recording its call. */
    public void throwFrom(String method) { throwing.add(method); }
    public void stopThrowing() { throwing.clear(); }

    /** Posts a message from the answer thread, after every answer asked for before. */
    public void postLater(String target, String method, String payload) {
        answers.execute(() -> GamePlayer.sendMessage(target, method, payload));
    }

    /** Posts `each` numbered messages ("t<thread>:<n>") from each of `threads` new threads at once. */
    public void postFromThreads(int threads, int each) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int thread = t;
            Thread poster = new Thread(() -> {
                for (int n = 0; n < each; ++n) {
                    GamePlayer.sendMessage(BRIDGE, "onVideoComplete", "t" + thread + ":" + n);
                }
            }, "StandInPoster" + t);
            poster.start();
            started.add(poster);
        }
        for (Thread poster : started) {
            poster.join();
        }
    }

    /** Waits until the answer thread has posted everything asked for so far. */
    public void awaitAnswers() {
        answers.shutdown();
        try {
            answers.awaitTermination(10, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        answers = newAnswerThread();
    }

    /** Its argument, unchanged. */
    public String echo(String text) { return text; }

    /** The code points Java received, as "U+4E2D U+1F600"; empty for the empty string. */
    public String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(c -> out.append(out.length() == 0 ? "" : " ").append(String.format("U+%04X", c)));
        return out.toString();
    }

    /** A text with CJK and an emoji, built from UTF-16 escapes so no source encoding is involved. */
    public String cannedText() { return "\u70df\u82b1 \ud83c\udf86 ok"; }

    /** A string with an unpaired surrogate, which no valid UTF-8 can express. */
    public String brokenText() { return "a\ud800b"; }

    public String nullText() { return null; }

    /** Every argument kind, printed back: "text|true|-5|9000000000". */
    public String describe(String text, boolean flag, int number, long big) {
        return text + "|" + flag + "|" + number + "|" + big;
    }

    public String currentThreadName() { return Thread.currentThread().getName(); }

    public boolean isThreadAlive(String name) {
        return Thread.getAllStackTraces().keySet().stream().anyMatch(t -> t.getName().equals(name));
    }
}
