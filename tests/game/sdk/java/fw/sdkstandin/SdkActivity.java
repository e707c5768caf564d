package fw.sdkstandin;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * Stands in for the app's Android activity in the bridge tests. It implements every method the
 * bridge calls, records each call as "Name(arg|arg|...)", answers what the test scripted (null
 * included), throws from any method on request, and answers a rewarded video from its own thread
 * as the ad SDK's callbacks would. The methods in lower camel case are the tests' controls.
 */
public class SdkActivity {
    static final String BRIDGE = "(singleton)SDKManager";

    private final List<String> calls = new ArrayList<>();
    private final Set<String> throwing = ConcurrentHashMap.newKeySet();
    private final Map<String, Object> answers = new ConcurrentHashMap<>();
    private final Set<String> nullAnswers = ConcurrentHashMap.newKeySet();
    private volatile String videoAnswer = "onVideoComplete";
    private volatile String configAfterInit = null;
    // One thread answers in the order the answers were asked for, like the UI thread of an app.
    private ExecutorService answerThread = newAnswerThread();

    private static ExecutorService newAnswerThread() {
        return Executors.newSingleThreadExecutor(task -> {
            Thread thread = new Thread(task, "SdkStandInAnswers");
            thread.setDaemon(true);
            return thread;
        });
    }

    private void record(String method, Object... args) {
        StringBuilder text = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            text.append(i == 0 ? "" : "|").append(args[i]);
        }
        synchronized (calls) {
            calls.add(text.append(')').toString());
        }
        if (throwing.contains(method) || throwing.contains("*")) {
            throw new IllegalStateException("stand-in failure in " + method);
        }
    }

    private String text(String method, String fallback) {
        if (nullAnswers.contains(method)) {
            return null;
        }
        Object answer = answers.get(method);
        return answer instanceof String ? (String) answer : fallback;
    }

    private boolean flag(String method, boolean fallback) {
        Object answer = answers.get(method);
        return answer instanceof Boolean ? (Boolean) answer : fallback;
    }

    private int number(String method, int fallback) {
        Object answer = answers.get(method);
        return answer instanceof Integer ? (Integer) answer : fallback;
    }

    private void post(String method, String payload) {
        answerThread.execute(() -> SdkPlayer.sendMessage(BRIDGE, method, payload));
    }

    // ---- The bridge's calls -----------------------------------------------------------------------

    public String InitGameSDK() {
        record("InitGameSDK");
        if (configAfterInit != null) {
            post("GetAdServerConfig", configAfterInit);
        }
        return text("InitGameSDK", "admob,flurry,push");
    }
    public String GetOSVersion() { record("GetOSVersion"); return text("GetOSVersion", "Android 14"); }
    public String GetAppVersion() { record("GetAppVersion"); return text("GetAppVersion", "1.2.3"); }
    public void Log(String text) { record("Log", text); }
    public int GetEnterType() { record("GetEnterType"); return number("GetEnterType", 1); }
    public void OpenPush() { record("OpenPush"); }
    public void ClosePush() { record("ClosePush"); }
    public boolean GetPushState() { record("GetPushState"); return flag("GetPushState", false); }
    public void SendAndroidEMail(String target, String title, String content) {
        record("SendAndroidEMail", target, title, content);
    }
    public void TurnToRate() { record("TurnToRate"); }
    public boolean IsBannerSuc() { record("IsBannerSuc"); return flag("IsBannerSuc", true); }
    public void ShowBottomADBannar(String position) { record("ShowBottomADBannar", position); }
    public void HiddenBottomADBannar() { record("HiddenBottomADBannar"); }
    public void ShowNativeADBannar(String position) { record("ShowNativeADBannar", position); }
    public void HiddenNativeADBannar() { record("HiddenNativeADBannar"); }
    public void HiddenAllAds() { record("HiddenAllAds"); }
    public boolean IsInterstitialADSuc(String placement) {
        record("IsInterstitialADSuc", placement);
        return flag("IsInterstitialADSuc", true);
    }
    public void ShowInterstitialAD(String placement, int cd, int timeCD) {
        record("ShowInterstitialAD", placement, cd, timeCD);
    }
    public boolean IsRewardVideoSuc(String placement) {
        record("IsRewardVideoSuc", placement);
        return flag("IsRewardVideoSuc", true);
    }
    /** Plays nothing; answers the scripted message (the placement as its text) from the answer thread. */
    public void ShowRewardVideo(String placement) {
        record("ShowRewardVideo", placement);
        if (!videoAnswer.isEmpty()) {
            post(videoAnswer, placement);
        }
    }
    public void SendFlurryEvent(String name, String parameters) { record("SendFlurryEvent", name, parameters); }
    public void SendProperty(String key, String value, int type) { record("SendProperty", key, value, type); }
    public void AdLifeCycle(int kind) { record("AdLifeCycle", kind); }

    // ---- Test controls ----------------------------------------------------------------------------

    /** Forgets calls, scripts and failures; waits for pending answers. */
    public void reset() {
        awaitAnswers();
        synchronized (calls) {
            calls.clear();
        }
        throwing.clear();
        answers.clear();
        nullAnswers.clear();
        videoAnswer = "onVideoComplete";
        configAfterInit = null;
    }

    /** The recorded calls, one per line, and forgets them. */
    public String takeCalls() {
        synchronized (calls) {
            String text = String.join("\n", calls);
            calls.clear();
            return text;
        }
    }

    public void throwFrom(String method) { throwing.add(method); }
    public void answerText(String method, String value) { answers.put(method, value); }
    public void answerNull(String method) { nullAnswers.add(method); }
    public void answerFlag(String method, boolean value) { answers.put(method, value); }
    public void answerNumber(String method, int value) { answers.put(method, value); }
    /** The message ShowRewardVideo answers with; "" for none. */
    public void answerVideoWith(String method) { videoAnswer = method; }
    /** A configuration InitGameSDK then sends as "GetAdServerConfig". */
    public void sendConfigAfterInit(String json) { configAfterInit = json; }

    /** Posts a message from the answer thread, after every answer asked for before. */
    public void postLater(String target, String method, String payload) {
        answerThread.execute(() -> SdkPlayer.sendMessage(target, method, payload));
    }

    /** Waits until the answer thread has posted everything asked for so far. */
    public void awaitAnswers() {
        answerThread.shutdown();
        try {
            answerThread.awaitTermination(10, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        answerThread = newAnswerThread();
    }
}
