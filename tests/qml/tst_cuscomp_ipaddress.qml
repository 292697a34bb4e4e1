import QtQuick 2.15
import QtTest 1.15
import CusComp 1.0

// The IP address field takes each octet from 0 to 255.
Item {
    id: host
    width: 400
    height: 100

    CusIPAddress { id: ip; x: 10; y: 10 }

    TestCase {
        name: "CusCompIPAddress"
        when: windowShown

        function typeInto(octet, text) {
            octet.text = ""
            octet.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_octet_data() {
            return [
                { tag: "0", typed: "0", text: "0", ok: true },
                { tag: "255", typed: "255", text: "255", ok: true },
                { tag: "1", typed: "1", text: "1", ok: true },
                { tag: "256 is refused", typed: "256", text: "25", ok: true },
                { tag: "300 is refused", typed: "300", text: "30", ok: true },
                { tag: "four digits", typed: "1234", text: "123", ok: true },
                { tag: "letters", typed: "a1", text: "1", ok: true },
                { tag: "leading zero", typed: "01", text: "0", ok: true },
                { tag: "empty", typed: "", text: "", ok: false }
            ]
        }
        function test_octet(data) {
            for (let i = 0; i < 4; ++i) {
                const octet = ip.octet(i)
                typeInto(octet, data.typed)
                compare(octet.text, data.text)
                compare(octet.acceptableInput, data.ok)
            }
        }

        function test_addressesWithZeroOctets() {
            typeInto(ip.octet(0), "192.168.0.1")
            compare(ip.address, "192.168.0.1", "a '.' moves on to the next octet")
            verify(ip.acceptableInput)
            verify(ip.setAddress("10.0.0.0"))
            compare(ip.address, "10.0.0.0")
            verify(ip.acceptableInput)
        }

        function test_setAddressRefusesWhatIsNoAddress_data() {
            return [
                { tag: "octet too large", text: "1.2.3.256" },
                { tag: "three octets", text: "1.2.3" },
                { tag: "not a number", text: "1.2.x.4" },
                { tag: "empty octet", text: "1..3.4" }
            ]
        }
        function test_setAddressRefusesWhatIsNoAddress(data) {
            verify(ip.setAddress("8.8.4.4"))
            verify(!ip.setAddress(data.text))
            compare(ip.address, "8.8.4.4", "nothing changed")
        }
    }
}
