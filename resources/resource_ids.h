// The ids of the menu (VEKMENU.menu) and the names and control ids of the
// dialog templates (TRYE.dialog, SHOWEY.dialog, SHOWNE.dialog), for the main
// window, the views, the readings and the tests; a test checks them against
// the templates.
#pragma once

// The main menu's commands.
constexpr int IDM_QUIT = 100;
constexpr int IDM_TRYE = 141;
constexpr int IDM_SHOWEY = 151;
constexpr int IDM_SHOWNE = 161;
constexpr int IDM_CONTENTS = 162;
constexpr int IDM_ABOUT = 163;

// Every view: its bar ia has id 70 + ia, the bar's value text 80 + ia.
constexpr int kBarIdBase = 70;
constexpr int kTextIdBase = 80;

// Try energy: the coarse (ia 0), fine (1) and width (2) bars, the energy's
// text, the well-count radio buttons and Finish.
constexpr char kTryeDialog[] = "TRYE";
constexpr int kTryeCoarseBar = kBarIdBase;
constexpr int kTryeFineBar = kBarIdBase + 1;
constexpr int kTryeWidthBar = kBarIdBase + 2;
constexpr int kTryeEnergyText = 90;
constexpr int kTryeOneWell = 411;
constexpr int kTryeTwoWells = 412;
constexpr int kTryeFourWells = 414;
constexpr int kTryeSixWells = 416;
constexpr int kTryeEightWells = 418;
constexpr int IDD_FINISHTRYE = 700;

// Show psi and energy: the width bar (ia 0), Finish, Clear, the state
// buttons (one well's, and 511 to 532 for the rows of 2 to 8 wells), the
// band radio buttons, "Save ee-psi" and the envelope buttons 801 to 808.
constexpr char kShoweyDialog[] = "SHOWEY";
constexpr int kShoweyWidthBar = kBarIdBase;
constexpr int IDD_FINISHEY = 500;
constexpr int kShoweyClear = 501;
constexpr int kShoweyOneWell = 502;
constexpr int kShoweyFirstState = 511;
constexpr int kShoweyLastState = 532;
constexpr int kShoweyFirstBand = 540;
constexpr int kShoweySecondBand = 541;
constexpr int kShoweySaveEePsi = 710;
constexpr int kShoweyEnvelopeBase = 800;  // + the envelope's half-waves, 1 to 8
constexpr int kShoweyEnvelopes = 8;

// Show energy bands: the width bar (ia 0) and Finish.
constexpr char kShowneDialog[] = "SHOWNE";
constexpr int kShowneWidthBar = kBarIdBase;
constexpr int kShowneFinish = 600;
