// The text that says a data file cannot be read and where it was looked for.
#include "framework/DataFileReport.h"

String unreadableDataFileText(const char* what, const char* name, const char* folder, const DataSearch& search)
{
    String text;
    text.appendFormat("Could not read the %s \"%s\"", what, name);
    if (search.found || search.count == 0) {
        text.appendFormat(" in the data folder \"%s\".", folder);
        return text;
    }
    text.append(": no data folder was found (searched ");
    for (int i = 0; i < search.count; i++) {
        if (i > 0) text.append(" and ");
        text.appendFormat("\"%s\"", search.folders[i].getText());
    }
    text.append(").");
    return text;
}
