/*
 * Holds the program's built-in English texts and lays them out in a LANGUAGETABLES.
 * BuildDesignTexts fills the captions, buttons, hints and labels window by window through Fill,
 * then calls StoreEnglishDefaults for the messages, the monitor items per series and the standard
 * item labels. EnglishDesignTexts builds that set once and hands out the same object from then on,
 * while StoreEnglishDefaults can also be run on a caller's own tables. A text is known only by its
 * position, so inserting or reordering an entry changes what every later index of that list means.
 */
#include "app/texts/EnglishTexts.h"

#include <initializer_list>
#include <iterator>

namespace {

// Message texts 0..37: the messages, then the label of a file's drive in the question before
// another drive's file is written (beside the main window's drive caption).
const char* const kMessages[38] = {
    "The status is On-Line now !\nDo you want to change status to Off-Line then set COM setting ?",
    "The status is Off-Line now ! Please On-Line first.",
    "Checksum Error !!\nWould you want to try again ?",
    "On-Line Fail !!",
    "Do you want to change status to Off - Line now ?",
    "Please On - Line first !!",
    "The serial port is not yet functioning ! Please set up first !",
    "The serial port is not yet functioning !\nCan not perform this function !",
    "There is no item selected !",
    "No parameter table to save !!",
    "Parameter table will be transfered to EXCEL file !!",
    "File format not support !",
    "The parameter had been modfied.\nDo you want to save?",
    "Compare now ... ?",
    "Please Select the file to Compare with drive!",
    "Different types !!\nDo you want to compare?",
    "Do you want to save the parameter table before close ?",
    "Do you want to On - Line now ?",
    "Com port doesn't exist!\nPlease make sure.",
    "Can not detect any driver !!",
    "Communication Time-Out !!",
    "Communication Auto-Detect success !!",
    "Value is not Legal !! Please check it ...",
    "The value can not smaller then zero !!",
    "Do you want to write the parameter(s) to drive ?",
    "Parameter can not be set !!",
    "Do you want to write the parameter to drive ?",
    "Value is too small !! Please check it ...",
    "Value is too large !! Please check it ...",
    "Do you want write these settings to drive ?",
    "There is not any selected command or the command of selected checkbox is empty !!",
    "Illegale string length of sending command list.\nPlease make sure that characters of string "
    "are even !!",
    "File is already existed !\nOverwrite ?",
    "Can not find the string !!",
    "Auto Tuning Finish !!",
    "\nWould you want to reset the drive?",
    "Motor will run after press OK !!\nAre you ready to AutoTuning ?",
    "File:",
};

// The extra monitor item names of one series. The slot fixes where they land in
// SeriesMonitorItems, so the order of the rows in kSeriesItems does not matter, but the order of
// the names does.
struct SeriesItems {
    int slot;
    // At most nine names: each slot owns nine places, and a tenth would land on the first place of
    // the next slot.
    std::initializer_list<const char*> names;
};

// Extra monitor items per drive series slot (slots 7, 10 and 11 have none).
const SeriesItems kSeriesItems[] = {
    {0, {
        "Step Number of Multi-Step Speed Operation",
        "Time of PLC Operation",
        "Value of External Trigger",
        "The Correspondent Value of Power Factor",
        "Pr.65 X Low word of H",
        "Pr.65 X High word of H",
        "AC Drive Temperature",
        "PID Feedback Signal",
        "PID Target Value",
    }},
    {1, {
        "Step Number of Multi-Step Speed Operation",
        "Step number of PLC operation",
        "Time of PLC Operation",
        "Counter Value",
    }},
    {2, {
        "Step Number of Multi-Step Speed Operation",
        "Step Number of PLC Operation",
        "Content of External Trigger",
        "Power Factor Angle",
        "Estimated Torque Ratio",
        "Motor Speed",
        "PG Pulse Count Low",
        "PG Pulse Count High",
        "Output Power",
    }},
    {3, {
        "Step number of multi-step speed operation",
        "Step number of PLC operation",
        "Time of PLC operation",
        "Value of the counter",
    }},
    {4, {
        "Multi-step speed",
        "Time of PLC operation",
        "Value of the counter",
        "Power factor angle",
        "Torque",
        "Motor Speed",
        "PG Pulse Count Low",
        "PG Pulse Count High",
        "Output Power",
    }},
    {5, {
        "Power Factor",
        "Output Power",
        "Actual Feedback Signal Value",
        "Feedback Signal",
        "User Output (Low)",
        "User Output (High)",
        "PLC Time",
    }},
    {6, {
        "Display temperature of IGBT",
    }},
    {8, {
        "Counter",
        "PID feedback",
        "Step number of Multi-step speed operation",
        "TH1 Temperature",
        "Power angle",
        "AVI",
        "ACI",
        "MI1 ~MI6 status",
        "Power output",
    }},
    {9, {
        "Multi-step speed",
        "Time of PLC operation",
        "Value of the counter",
        "Power factor angle",
        "Torque",
        "Motor Speed",
        "PG Pulse Count Low",
        "PG Pulse Count High",
        "Output Power",
    }},
};

// The five standard monitor items, TrendText labels 13..17.
const char* const kStandardItems[5] = {"Frequency command F", "Output Frequency H",
    "Output Current A",
                                      "DC-BUS Voltage U", "Output Voltage E"};

} // namespace

namespace {

// Writes the caption and the three lists into `t`, each list from index 0 on. Places past the end
// of a list keep what they held. No index is checked, so a list must not be longer than its array
// in FORMTEXTS.
void Fill(FORMTEXTS& t, const char* caption, std::initializer_list<const char*> buttons,
          std::initializer_list<const char*> hints, std::initializer_list<const char*> labels)
{
    t.Caption = QString::fromUtf8(caption);
    // One counter serves all three lists, which is why it goes back to 0 before the hints and
    // again before the labels.
    int i = 0;
    for (const char* s : buttons)
        t.Button[i++] = QString::fromUtf8(s);
    i = 0;
    for (const char* s : hints)
        t.Hint[i++] = QString::fromUtf8(s);
    i = 0;
    for (const char* s : labels)
        t.Label[i++] = QString::fromUtf8(s);
}

// Used for two labels, method 1 of the general set and method 2 of the Corvel set, so both series
// read the same wording.
const char* const kStaticTuningText =
    "The drive measures the motor at standstill. The motor does not turn.";
// The counterpart for method 2 of the general set and method 1 of the Corvel set. It carries the
// warning to free the shaft, so it must stay with the methods that turn the motor.
const char* const kRotatingTuningText =
    "The drive measures the motor at standstill, then runs it without load. The motor turns: "
    "take every load, belt and gear off its shaft.";

// Makes the complete English set. Neighbouring string literals without a comma between them join
// into one text, so a comma lost between two entries merges them and moves every later one down by
// one.
LANGUAGETABLES BuildDesignTexts()
{
    LANGUAGETABLES t;
    // Buttons and hints pair up by position here: button 4, "Quick Setup", has hint 4, "Quick
    // setup of the drive". A new button needs its hint at the same place.
    Fill(t.MainText, "Vorne Torquin",
         {"Com Setup", "Open", "Save", "Exit", "Quick Setup", "Parameter", "Advance", "Keypad",
          "Trend", "Monitor"},
         {"Communication setup", "Open a project file", "Save a project file", "Exit",
          "Quick setup of the drive", "Parameter management", "Advanced communication tool",
          "Digital keypad", "Trend recorder", "Monitor"},
         {"Drive:", "Version:", "kW ( Hp ):", "Rated Voltage:", "Rated Current:", "History Message",
          "File", "Drive", "Diagnostic", "Options", "Help", "PID Control", "Auto Tuning",
          "Multi Step", "Setup Language"});
    // The spaces around labels 7 and 8 are part of the texts.
    Fill(t.ComSetupText, "Communication Setup", {"Test", "Accept"}, {"", ""},
         {"Please make sure the communication cable is already connected to PC.",
          "Please select the com port and Protocol.", "Accept the setting and go on line.",
          "Success", "Fail", "Manual", "Auto Detect", " Com  Port ", " Protocol "});
    Fill(t.QSourceText, "Source of Parameter Settings", {"OK"}, {""},
         {"Load parameter Settings from project (file)",
          "Load parameter Settings from drive (communication)"});
    // Labels 0 to 3 name the parameter groups and the rest explain single settings. Labels 5 and 6
    // read on from one another: 5 ends in "calculated as follows:" and 6 is the formula.
    Fill(t.QuickSetupText, "Quick Setup", {"Back Step", "Next Step", "OK"}, {"", "", ""},
         {"User Parameters & Motor Parameters", "Basic Parameters", "Operation Method Parameters",
          "Output & Input Function Parameters",
          "Display the user-defined unit, where unit = H x Pr.00-05",
          "The coefficient K determines the multiplying factor for the user-defined unit. The "
          "display value is calculated as follows:",
          "Display value = output frequency x K",
          "This parameter sets the motor rated current (from the motor nameplate). The AC drive "
          "uses it to limit its output current in order to prevent the motor from overheating.",
          "The rated current of the AC drive is regarded as 100%. Motor setting of no-load current "
          "will effect the slip compensation. The setting value must be less than motor rated "
          "current setting Pr.07-00.",
          "This parameter sets the number of motor poles (must be an even number).",
          "The Upper/Lower Limits are to prevent operation errors and machine damage.",
          "This parameter sets the Frequency Command Source of the AC drive.",
          "When the AC drive is controlled by an external source, please refer to parameter "
          "group4 for detailed explanations on related parameter settings.",
          "The parameter determines how the motor is stopped when the AC drive receives a valid "
          "stop command.",
          "The motor stop method is usually determined by the characteristics of the motor load "
          "and frequency of stops."});
    // Eight buttons and eight hints in the same order, as in the main window.
    Fill(t.ParameterText, "Parameter Management",
         {"Save", "Exit", "Read File", "Read Drive", "Write Select", "Write All", "Compare",
             "Print"},
         {"Save parameter table to file", "Exit", "Load parameter table by reading file",
          "Load parameter table by reading drive", "Write selected parameter(s) to drive",
          "Write all parameters to drive",
          "Compare two parameter tables and show the different parameter(s)",
          "Print parameter table"},
         {"Folder", "Parameter", "Table from Drive", "Table from File", "Comparison Result"});
    // Thirteen labels, 0 to 12, come before the standard items, which puts those at 13 to 17.
    // StoreEnglishDefaults writes to the same places by number, so a label added before them means
    // changing the 13 there too.
    Fill(t.TrendText, "Trend",
         {"Start", "Save Data", "Load Data", "Save PIC", "Print", "Keypad", "Exit", "Clear",
          "Option", "Cursor", "Up", "Zoom In", "Reset", "Zoom Out", "Down"},
         {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
         {" Channel Status ", "Channel Value", "Logic Status", "Record", "Channel Select",
          "Fault Status of Drive", "Error Code:", "Status of AC Drive", "RUN", "STOP", "JOG",
          "FWD", "REV", kStandardItems[0], kStandardItems[1], kStandardItems[2],
          kStandardItems[3], kStandardItems[4]});
    // The empty label list leaves this window's labels as the new tables had them.
    Fill(t.MonitorText, "Monitor", {"Start", "Keypad", "Exit", "Option", "Clear", "Cursor"},
         {"", "", "", "", "", ""}, {});
    // Labels 5 and 6 describe methods 1 and 2, and 7 to 9 the Corvel methods 1 to 3. The list
    // items follow at 10 to 12 and, for Corvel, 13 to 16. The two sets must not be mixed up:
    // method 1 leaves the motor still in the first and turns it in the second.
    Fill(t.AutoTuningText, "AutoTuning", {"START", "Select", "Read", "Write", "Exit"},
         {"", "", "", "", ""},
         {"Before Auto Tuning", "Make sure motor wiring is correct.",
          "Make sure the motor has no-load before executing auto-tuning",
          "and the shaft is not connected to any belt or gear motor.",
          "Fill in Parameters as below with correct values:",
          // The tuning methods: the descriptions of methods 1 and 2, then of the Corvel series'
          // methods 1 to 3, then the list items of both. A method that turns the motor says so,
          // as its question before START does.
          kStaticTuningText, kRotatingTuningText, kRotatingTuningText, kStaticTuningText,
          "The drive's second measurement at standstill (the drive's manual says what it "
          "measures). The motor does not turn.",
          "0: No auto-tuning", "1: Static tuning (motor stands still)",
          "2: Rotating tuning (motor turns)", "0: No auto-tuning",
          "1: Rotating tuning (motor turns)", "2: Static tuning (motor stands still)",
          "3: Static tuning 2 (motor stands still)"});
    // Labels 11 to 13 hold the advice for the troubles named in labels 1 to 3, ten places on:
    // label 2 is the large rise time and label 12 says how to shorten it.
    Fill(t.PIDText, "PID Control", {"RUN", "STOP", "Read", "Write", "Exit"}, {"", "", "", "", ""},
         {"Troubleshooting", "Overshoot", "Rise time too large", "Settle time too large",
          "Undamped, Marginal stable", "PID Diagram", "RUN", "STOP", "JOG", "FWD", "REV",
          "Decrease Integral time(I) and increase Differential time(D)",
          "If the system overshoot is allowable, you can decrease Integral time(I) and increase "
          "Differentail time(D) to speed up your rise time.",
          "If the settle time is too large and it is larger than Integral time(I). You can "
          "decrease the Integral time(I) to reduce settle time.",
          ""});
    // Fill touches neither the messages nor the series' monitor items, so without this call the
    // set would lack them. The trend labels it writes again are the same texts.
    StoreEnglishDefaults(t);
    return t;
}

} // namespace

const LANGUAGETABLES& EnglishDesignTexts()
{
    // Built on the first call and kept until the program ends, so the reference stays good between
    // calls. It is const: a caller that wants to change texts works on a copy.
    static const LANGUAGETABLES texts = BuildDesignTexts();
    return texts;
}

// Overwrites the messages, the listed monitor items and trend labels 13 to 17 of `tables`,
// whatever they held. Captions, buttons, hints and the other labels stay as they are.
void StoreEnglishDefaults(LANGUAGETABLES& tables)
{
    // The count follows kMessages, so MsgStr needs room for all 38 texts.
    for (int i = 0; i < int(std::size(kMessages)); ++i)
        tables.MsgStr[i] = QString::fromUtf8(kMessages[i]);
    // Slot 1 starts at 1 * 9 = 9 and its four names fill 9 to 12; places 13 to 17 are left
    // untouched. The highest slot, 9, fills 81 to 89.
    for (const SeriesItems& s : kSeriesItems) {
        // Starts anew for each series, since it counts within the slot.
        int k = 0;
        for (const char* name : s.names)
            tables.SeriesMonitorItems[s.slot * 9 + k++] = QString::fromUtf8(name);
    }
    // Same order as in the label list of the trend window: item 0, "Frequency command F", goes to
    // label 13 and item 4 to label 17.
    for (int i = 0; i < 5; ++i)
        tables.TrendText.Label[13 + i] = QString::fromUtf8(kStandardItems[i]);
}
