/*
 * Builds the ten labels of the block and stores them in the form through pointers to members, so a
 * form class fits if it has TUiLabel pointers under those ten names. PlaceDriveLabels puts them in
 * one column at fixed places; DriveLabelsGrid runs it first, then moves the same labels into a
 * two-row grid. A form needs one of the two calls, since a second would make new labels and
 * overwrite the pointers.
 */
#pragma once
// The drive identity block that the scope and the monitor share: five captions and, below
// them, the five texts that identification fills ("---" until then).
#include "app/design/FormDesign.h"
#include "components/ui/Uilabel.h"

namespace designdrive {

template <class Form>
void PlaceDriveLabels(Form* form)
{
    struct Row {
        TUiLabel* Form::*member;
        const char* name;
        const char* caption;
    };
    static const Row rows[] = {
        {&Form::DispDriveUiLabel, "DispDriveUiLabel", "Drive:"},
        {&Form::DispVersionUiLabel, "DispVersionUiLabel", "Version:"},
        {&Form::DispRatedCurrentUiLabel, "DispRatedCurrentUiLabel", "Rated Current:"},
        {&Form::DispRatedVoltageUiLabel, "DispRatedVoltageUiLabel", "Rated Voltage:"},
        {&Form::DispHPUiLabel, "DispHPUiLabel", "kW ( Hp ):"},
        {&Form::DriveUiLabel, "DriveUiLabel", "---"},
        {&Form::VersionUiLabel, "VersionUiLabel", "---"},
        {&Form::RatedCurrentUiLabel, "RatedCurrentUiLabel", "---"},
        {&Form::RatedVoltageUiLabel, "RatedVoltageUiLabel", "---"},
        {&Form::HPUiLabel, "HPUiLabel", "---"},
    };
    // Rows are 24 pixels apart: the captions stand at 40 to 136 and the values follow at 160 to
    // 256.
    int top = 40;
    for (const Row& row : rows) {
        TUiLabel* label = design::Place<TUiLabel>(form, row.name, {8, top, 220, 20});
        label->SetCaption(QString::fromLatin1(row.caption));
        label->Font().SetSize(10);
        form->*row.member = label;
        top += 24;
    }
}

} // namespace designdrive

#include <QGridLayout>

namespace designdrive {

// The same block in a layout: each caption above its value, in five columns, on `parent`.
template <class Form>
QGridLayout* DriveLabelsGrid(Form* form, QWidget* parent)
{
    // Comes first because the two arrays below copy the pointers it sets.
    PlaceDriveLabels(form);
    TUiLabel* const captions[] = {form->DispDriveUiLabel, form->DispVersionUiLabel,
                                  form->DispRatedCurrentUiLabel, form->DispRatedVoltageUiLabel,
                                  form->DispHPUiLabel};
    TUiLabel* const values[] = {form->DriveUiLabel, form->VersionUiLabel,
                                form->RatedCurrentUiLabel, form->RatedVoltageUiLabel,
                                form->HPUiLabel};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    for (int c = 0; c < 5; ++c) {
        for (TUiLabel* label : {captions[c], values[c]}) {
            label->setParent(parent);
            label->SetAutoSize(false);
            label->setMinimumSize(110, 20);
        }
        grid->addWidget(captions[c], 0, c);
        grid->addWidget(values[c], 1, c);
    }
    // The grid has no parent yet; the caller must install it on `parent`, where the labels now
    // live, or in a layout there.
    return grid;
}

} // namespace designdrive
