import QtQuick 2.15

// Page 2 of the EDA import wizard: how the other tool's footprint layers map to the project's.
Item {
    id: page
    objectName: "layermapping"

    // Rows received from the local database: { libName, zemName }.
    property var rows: []

    signal getFpLayerName(var fpList, int eDAtype)
    signal sigUpdateFpLayerMasterZemraName(string name, string zemra_Name, int eDAtype)
    signal setFpLayerName(string libFpLayerName, string zemFpLayerName)

    onSetFpLayerName: {
        var list = rows;
        list.push({
            "libName": libFpLayerName,
            "zemName": zemFpLayerName
        });
        rows = list;
    }
}
