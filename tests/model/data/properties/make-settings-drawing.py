#!/usr/bin/env python3
"""Writes settings-drawing.xml.plist beside this script: the older stored drawing of
../stored-drawings with the document properties, numbering settings and time stamp format that a
drawing of an earlier release carries, written by hand so that none of it comes from the program
under test. Run it again after changing it and commit the file it writes.
"""
import pathlib
import plistlib

HERE = pathlib.Path(__file__).resolve().parent

with open(HERE.parent / "stored-drawings" / "older-form.xml.plist", "rb") as source:
    drawing = plistlib.load(source)

drawing["CLVProperties"] = {
    "TitleProperty": "Pump house",
    "AuthorsProperty": ["Ada", "Grace"],
    "KeywordsProperty": [],
    "VersionProperty": "",
    "QuickLookContent": "Specific Page",
    "QuickLookPage": "3",
    "QuickLookFormat": "png",
    "Serialization": "Flat",
    "uuid": "YES",
}
drawing["CLVNumerate"] = {
    "TargetNumerate": "Add Centered Text",
    "ChoiceNumerate": "All Layers",
    "SequenceNumerate": "Down Then Across",
    "ReferenceNumerate": "Tops",
    "PrefixTextNumerate": "P-",
    "SuffixTextNumerate": ")",
    "UsePrefixNumerate": "YES",
    "UseSuffixNumerate": "YES",
    "Renumber": "NO",
    "PageSequence": "NO",
    "UpdateFirstNumber": "YES",
    "NumerateUsedOnce": "YES",
    "FirstNumberNumerate": "42",
    "StepNumberNumerate": "99999999999",
}
drawing["CLVTimeFormat"] = {
    "Include Title": "NO",
    "TimeAfterDate": "NO",
    "IncludeTime": "YES",
    "IncludeDate": "YES",
    "Field 0 Type": "0-Number",
    "Field 1 Type": "Short",
    "Field 2 Type": "Long",
    "Field 3 Type": "Number",
    "Field 0 Include": "Day",
    "Field 1 Include": "Month",
    "Field 2 Include": "Year",
    "Field 3 Include": "None",
    "Seperator 0": "/",
    "Seperator 1": "/",
    "Include GMT": "YES",
    "Twelve Hour Clock": "NO",
    "Time Seperator": ".",
    "Used Once": "YES",
}

with open(HERE / "settings-drawing.xml.plist", "wb") as out:
    plistlib.dump(drawing, out, fmt=plistlib.FMT_XML)
