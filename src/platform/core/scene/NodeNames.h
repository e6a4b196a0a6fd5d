#pragma once
// Every node name the game looks up by string in its shipped scenes. Scripts, QA and
// tests address the same nodes by path, so a name changed here (or there) by one
// byte makes the lookup find nothing. A name ending in a space or a letter with no
// number is a prefix: the code appends the number. The names a component field
// refers to are in that component's field list, not here.
namespace lollan::nodes {

// The root every panel sits under, and the panels looked up by name among its children.
inline constexpr char canvas[] = "Canvas";
inline constexpr char mainMenu[] = "Ca_CommonMenu";
inline constexpr char modeMenu[] = "Ca_Mode1Menu";
inline constexpr char storyMap[] = "Ca_Story1Panel";
inline constexpr char freeList[] = "Ca_Free1Panel";
inline constexpr char store[] = "Ca_Store";
inline constexpr char vipClub[] = "Ca_VIP";
inline constexpr char settings[] = "Ca_Setting";
inline constexpr char dailySignIn[] = "Ca_Daily";
inline constexpr char lives[] = "Ca_RecoverLife";
inline constexpr char cashOut[] = "Ca_Cash";
inline constexpr char level[] = "Ca_Gaming";
inline constexpr char levelStart[] = "Ca_GameStartMovie";
inline constexpr char levelTimeOut[] = "Ca_GameOverMovie";
inline constexpr char pause[] = "Ca_PauseSetting";
inline constexpr char levelResult[] = "Ca_Rewards";
inline constexpr char landUnlock[] = "Ca_UnlockLandMovie";
inline constexpr char dailyPuzzle[] = "Ca_DailyPuzzle";
inline constexpr char dailyResult[] = "Ca_DailyResult";
inline constexpr char statistics[] = "Ca_Statistics";
inline constexpr char achievements[] = "Ca_Achievements";

// Parts many panels share.
inline constexpr char image[] = "Image";
inline constexpr char label[] = "Label";
inline constexpr char text[] = "Text";
inline constexpr char background[] = "Background";
inline constexpr char amount[] = "Amount";
inline constexpr char packPrice[] = "Price/Label";

// The loading screen.
inline constexpr char loadBar[] = "load/loading";
inline constexpr char loadText[] = "load/loadingText";

// The first run's name entry.
inline constexpr char startButton[] = "btnStart";
inline constexpr char nameInput[] = "LoadingUI/inpName";

// The mode menu's four buttons.
inline constexpr char storyButton[] = "Main/Story";
inline constexpr char freeButton[] = "Main/Free";
inline constexpr char shopButton[] = "Main/Shop";
inline constexpr char setButton[] = "Main/Set";

// The main menu's land dialogue.
inline constexpr char dialog[] = "Dialog";
inline constexpr char dialogText[] = "dialogTxt";

// A chapter node of the story map, and the map's back button.
inline constexpr char chapterNumber[] = "num";
inline constexpr char chapterLock[] = "lock";
inline constexpr char chapterNeedStars[] = "lock/needStar";
inline constexpr char chapterOpen[] = "unlock";
inline constexpr char chapterLeft[] = "unlock/leftBtn";
inline constexpr char chapterRight[] = "unlock/rightBtn";
inline constexpr char chapterStar1[] = "unlock/star/p1";
inline constexpr char chapterStar2[] = "unlock/star/p2";
inline constexpr char chapterStar3[] = "unlock/star/p3";
inline constexpr char storyBack[] = "back";
// A chapter node of the map ("lv" with the chapter's group name: lv1, lvBOSS).
inline constexpr char storyChapter[] = "Viewport/Content/lv";

// The free-mode list: its entries ("item" is a module), their groups and levels.
inline constexpr char freeBack[] = "Top/back";
inline constexpr char freeEntry[] = "Viewport/Content/item";
inline constexpr char entryTitle[] = "title";
inline constexpr char entryLevels[] = "lvLabel";
inline constexpr char entryUpdate[] = "update";
inline constexpr char entryAllStars[] = "tips";
inline constexpr char entryAllPlayed[] = "tips2";
inline constexpr char entryGroup[] = "Container/is";
inline constexpr char entryLevel[] = "Container/ib";
inline constexpr char buttonNumber[] = "num";
inline constexpr char buttonTitle[] = "title";
inline constexpr char buttonLock[] = "lock";
inline constexpr char levelStar1[] = "star";
inline constexpr char levelStar2[] = "star2";
inline constexpr char levelStar3[] = "star3";
inline constexpr char levelBest[] = "best";
inline constexpr char levelTime[] = "time";

// The settings' land buttons: the land the player is in.
inline constexpr char currentLand[] = "Current";

// The daily sign-in track: a day's slot, claimed.
inline constexpr char slotClaimed[] = "bg";
inline constexpr char slotMark[] = "r";

// Reward displays: the prize pictures ("gift" with a number), the progress bar. What each
// picture shows differs by panel; gift3 is a bundle (diamonds, hints, time props) and
// gift6 cash with diamonds, with their amounts' labels.
inline constexpr char gift[] = "gift";
inline constexpr char gift0[] = "gift0";
inline constexpr char gift1[] = "gift1";
inline constexpr char gift2[] = "gift2";
inline constexpr char gift3[] = "gift3";
inline constexpr char gift4[] = "gift4";
inline constexpr char gift5[] = "gift5";
inline constexpr char gift6[] = "gift6";
inline constexpr char bundleDiamonds[] = "gift3/Text";
inline constexpr char bundleHints[] = "gift3/tip/Text";
inline constexpr char bundleTimes[] = "gift3/time/Text";
inline constexpr char cashBundleCash[] = "gift6/money/Text";
inline constexpr char cashBundleDiamonds[] = "gift6/diamond/Text";
inline constexpr char progressBar[] = "progress";
// The level result's three layouts ("Rewards" with a number).
inline constexpr char resultLayout[] = "Rewards";
// The layout whose prize display free mode sets apart.
inline constexpr char freeModeResult[] = "Rewards1";

// The prize wheel's slices: "item 3/item text 3".
inline constexpr char wheelSlice[] = "item ";
inline constexpr char wheelSliceText[] = "item text ";

// The store's pictures ("ImageAdv/Image" with a number), the VIP club's panel.
inline constexpr char storePicture[] = "ImageAdv/Image";
inline constexpr char storeVipLine[] = "ImageAdv/Image2/Line";
// An offer's title ("Time +1") and its video button's text ("FREE 5/5").
inline constexpr char offerTitle[] = "What";
inline constexpr char offerLabel[] = "Watch/Label";
inline constexpr char vipPanel[] = "Panel";
inline constexpr char vipPackDiamonds[] = "Diamonds/Amount";
inline constexpr char vipPackTimes[] = "Time/Amount";
inline constexpr char vipPackHints[] = "Hint/Amount";
inline constexpr char vipPackDays[] = "Days";
inline constexpr char vipPerk1[] = "Perks/Perk1";
inline constexpr char vipPerk2[] = "Perks/Perk2";

// The lives panel: the refill's price under its button, and how often a life comes back.
inline constexpr char refillPrice[] = "Sub";
inline constexpr char lifeInterval[] = "Box/Info";
// The spin wheel's note of its spins a day and the ad's doubling.
inline constexpr char wheelNote[] = "Card/Note";
// The rename page's price.
inline constexpr char renamePrice[] = "Price/Amount";

// The level screen: the floating number's label, a letter's backing.
inline constexpr char reduceHP[] = "reduceHP";
inline constexpr char letterBackground[] = "LetterBackground";

// The desktop's test ad and payment sheets.
inline constexpr char sheetFailNote[] = "Card/FailNote";
inline constexpr char sheetProduct[] = "Card/Product";
inline constexpr char sheetPrice[] = "Card/Price";
inline constexpr char sheetCardStatus[] = "Card/Status";
inline constexpr char sheetClose[] = "Close";
inline constexpr char sheetCloseLabel[] = "Close/Label";
inline constexpr char sheetStatus[] = "Status";

}  // namespace lollan::nodes
